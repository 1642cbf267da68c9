#include "ui/faces.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include <array>

#include "system/fonts.h"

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
    for (const std::string& file : pension::system::BorrowedFontFiles()) {
        const QString path = QString::fromStdString(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
    const QStringList families = QFontDatabase::families();
    for (const StandIns& row : Table())
        if (!families.contains(row.family)) QFont::insertSubstitutions(row.family, row.faces);
}

QFont Face(const QString& family, int pixelSize, bool bold) {
    QFont font(Replacements().value(family, family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void KeepStandardFrames(QWidget* window) {
    const QPalette standard = QApplication::palette();
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->styleSheet().isEmpty()) continue;
        QPalette palette = control->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Window, standard.color(group, QPalette::Window));
        control->setPalette(palette);
    }
}
