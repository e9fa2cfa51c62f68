// A read-only multi-line listing that keeps its text's characters as given.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

namespace platform::qt {

// Only the pair CR LF ends a line. Any other character that QTextDocument
// would break a line at or hide (a lone CR or LF, VT, FF, NEL, U+2028,
// U+2029, and Qt's frame marks U+FDD0/U+FDD1) is shown as a symbol in its
// row, one symbol per character, so that a document position maps back to
// the text: position + the number of line ends before it.
// Copying gives the text's own characters, with CR LF as the desktop's line end.
// The text is the program's: the control is meant to be read-only (user
// edits would not reach Text()).
class EditControl : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EditControl(QWidget* parent = nullptr);

    // Replaces the whole text; the caret and the view go to the start.
    void SetText(const QString& text);
    // The text grew by `tail` at its end. Costs the tail, not the text: the
    // scroll range catches up once back in the event loop. The caret and the
    // view are left to the caller (a caret at the very end moves along with
    // it, as Qt does for any insertion there).
    void AppendText(const QString& tail);
    // The text exactly as given.
    const QString& Text() const { return m_text; }

    // The selected range's original characters as text/plain (Ctrl+C, the
    // context menu's Copy, the X11 primary selection and dragging all ask here).
    QMimeData* createMimeDataFromSelection() const override;

private:
    qsizetype TextIndex(int documentPosition) const;
    void CatchUpLayoutLater();

    QString m_text;
    bool m_layoutPending = false;
};

}  // namespace platform::qt
