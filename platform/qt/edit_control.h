// PLACEHOLDER until the edit control lands.
#pragma once
#include <QPlainTextEdit>
namespace platform::qt {
class EditControl : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void SetText(const QString& text) { m_text = text; QString t = text; t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); setPlainText(t); }
    void AppendText(const QString& tail) { SetText(m_text + tail); }
    const QString& Text() const { return m_text; }
private:
    QString m_text;
};
}
