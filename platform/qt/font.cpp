// Template fonts and their dialog base units.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QPair>

#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

// Song typefaces of the templates have no Linux namesake: a Ming face has the
// same style and, at 9 pt, the same metrics (Latin 6 px, CJK and box drawing
// 12 px), which keeps the listing's columns; the others follow in that order.
const char* const kSongFaces[] = {"宋体", "SimSun", "新宋体", "NSimSun"};
const char* const kSongSubstitutes[] = {"AR PL UMing CN", "WenQuanYi Zen Hei Mono", "Noto Sans Mono CJK SC"};

}  // namespace

// Looking up the installed families asks fontconfig for all of them: once per
// face and size is enough.
QFont TemplateFont(const QString& face, int pointSize) {
    static QHash<QPair<QString, int>, QFont> made;
    const QPair<QString, int> key(face, pointSize);
    if (const auto it = made.constFind(key); it != made.cend()) return *it;
    QStringList families{face};
    for (const char* song : kSongFaces) {
        if (face != QString::fromUtf8(song)) continue;
        families.clear();
        const QStringList installed = QFontDatabase::families();
        for (const char* substitute : kSongSubstitutes)
            if (installed.contains(QString::fromUtf8(substitute))) families << QString::fromUtf8(substitute);
        if (families.isEmpty()) families << QString::fromUtf8(kSongSubstitutes[0]);
        break;
    }
    QFont font(families.first());
    font.setFamilies(families);
    font.setPointSize(pointSize);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    made.insert(key, font);
    return font;
}

FontMeasures QtPort::MeasureFont(std::string_view face, int pointSize) {
    const QFontMetrics metrics(TemplateFont(FromUtf8(face), pointSize));
    return {metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")), metrics.height()};
}

}  // namespace platform::qt
