#include "platform/qt/edit_control.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::qt {
namespace {

// The line end a copy carries: what the desktop's own text uses (the Qt
// port is the Linux desktop's).
constexpr QStringView kDesktopLineEnd = u"\n";

// What the document holds for a character outside a CR LF pair. QTextDocument
// makes a block of \n, \r, U+2029 and U+FDD0/U+FDD1, lays out a line break at
// U+2028 and draws nothing for FF; VT and NEL come out as the font's
// missing-glyph box, which would not say which character it is.
constexpr char16_t Shown(char16_t c) {
    switch (c) {
    case u'\n': return u'\u240A';  // ␊ SYMBOL FOR LINE FEED
    case u'\v': return u'\u240B';  // ␋ SYMBOL FOR VERTICAL TABULATION
    case u'\f': return u'\u240C';  // ␌ SYMBOL FOR FORM FEED
    case u'\r': return u'\u240D';  // ␍ SYMBOL FOR CARRIAGE RETURN
    case u'\u0085': return u'\u2424';  // ␤ SYMBOL FOR NEWLINE (NEL is "next line")
    case u'\u2028': return u'\u21B5';  // ↵ the line break arrow
    case u'\u2029': return u'\u00B6';  // ¶ the paragraph mark
    case u'\uFDD0':
    case u'\uFDD1': return u'\uFFFD';  // noncharacters: the replacement character
    default: return c;
    }
}

// The document's text for `text`: each CR LF (paired left to right, as a
// search for "\r\n" pairs them) becomes one block break, any other character
// one character.
// Written through a raw pointer: appending a character at a time to a
// QString took 4 % of a 100,000-file drop, 40 % as much as the document's
// own insertion of the rows.
QString Displayed(QStringView text) {
    QString shown(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(shown.data());
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    while (in < end) {
        if (*in == u'\r' && in + 1 < end && in[1] == u'\n') {
            *out++ = u'\n';
            in += 2;
        } else {
            *out++ = Shown(*in++);
        }
    }
    shown.truncate(out - reinterpret_cast<const char16_t*>(shown.constData()));
    return shown;
}

}  // namespace

EditControl::EditControl(QWidget* parent) : QPlainTextEdit(parent) {}

void EditControl::SetText(const QString& text) {
    m_text = text;
    setPlainText(Displayed(m_text));  // puts the caret at the start and shows it
}

void EditControl::AppendText(const QString& tail) {
    if (tail.isEmpty()) return;
    // Should the old text end in a lone CR and the tail start with LF, the two
    // make a line end: the CR's symbol is replaced too.
    const bool straddles = m_text.endsWith(u'\r') && tail.startsWith(u'\n');
    const qsizetype from = m_text.size() - (straddles ? 1 : 0);
    m_text += tail;
    {
        // Inserting at the end only touches the last blocks, but the layout's
        // signals make the view re-range its scroll bars and repaint at each
        // call. Nothing is painted before the event loop runs again, so the
        // signals are held back and sent once from there.
        const QSignalBlocker quiet(document()->documentLayout());
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        if (straddles) end.setPosition(end.position() - 1, QTextCursor::KeepAnchor);
        end.insertText(Displayed(QStringView(m_text).sliced(from)));
    }
    CatchUpLayoutLater();
}

void EditControl::CatchUpLayoutLater() {
    if (m_layoutPending) return;
    m_layoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutPending = false;
            QAbstractTextDocumentLayout* layout = document()->documentLayout();
            emit layout->documentSizeChanged(layout->documentSize());
            viewport()->update();
        },
        Qt::QueuedConnection);
}

// Each block break before a position stands for the two units of a CR LF.
qsizetype EditControl::TextIndex(int documentPosition) const {
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

QMimeData* EditControl::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    const qsizetype from = TextIndex(selection.selectionStart());
    QString copied = m_text.sliced(from, TextIndex(selection.selectionEnd()) - from);
    copied.replace(QStringLiteral("\r\n"), kDesktopLineEnd.toString());
    auto* data = new QMimeData;
    data->setText(copied);
    return data;
}

}  // namespace platform::qt
