#include "ui/faces.h"

#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include <array>

namespace {

// The windows are laid out for these families; wider fallbacks would clip
// fixed-size labels, so use metric-compatible faces.
// Wine's MS Sans Serif is a bitmap face that cannot be made bold, which the
// report needs, and its Tahoma Bold shows no heavier strokes at these sizes.
struct StandIns {
    QString family;
    QStringList faces;
};

const std::array<StandIns, 4>& Table() {
    static const std::array<StandIns, 4> table{{
        {QStringLiteral("Calibri"), {QStringLiteral("Carlito")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans")}},
    }};
    return table;
}

// Family not installed -> its first installed stand-in. A family that is not
// installed costs, at each first use of a style, a miss and two sorts of every
// installed font by fontconfig before the stand-in is found.
const QHash<QString, QString>& Replacements() {
    static const QHash<QString, QString> replacements = [] {
        QHash<QString, QString> found;
        const QStringList installed = QFontDatabase::families();
        for (const StandIns& row : Table()) {
            if (installed.contains(row.family)) continue;
            for (const QString& face : row.faces)
                if (installed.contains(face)) {
                    found.insert(row.family, face);
                    break;
                }
        }
        return found;
    }();
    return replacements;
}

}  // namespace

void RegisterFonts() {
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
    const QStringList families = QFontDatabase::families();
    for (const StandIns& row : Table())
        if (!families.contains(row.family)) QFont::insertSubstitutions(row.family, row.faces);
}

namespace {

QString WithInstalledFaces(QString sheet) {
    for (auto it = Replacements().cbegin(); it != Replacements().cend(); ++it) {
        const QString face = QStringLiteral("font-family: \"%1\";").arg(it.value());
        sheet.replace(QStringLiteral("font-family: %1;").arg(it.key()), face);
        sheet.replace(QStringLiteral("font-family: \"%1\";").arg(it.key()), face);
    }
    return sheet;
}

// Rewrites a window's style sheet when its first child is added, then lets go.
class SheetRewriter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            const QString sheet = WithInstalledFaces(window->styleSheet());
            if (sheet != window->styleSheet()) window->setStyleSheet(sheet);
        }
        return false;
    }
};

}  // namespace

void UseInstalledFaces(QWidget* window) {
    if (Replacements().isEmpty()) return;
    static SheetRewriter rewriter;
    window->installEventFilter(&rewriter);
}

QFont Face(const QString& family, int pixelSize, bool bold) {
    QFont font(Replacements().value(family, family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
