#include "platform/ui/AppLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QStyleFactory>
#include <QTranslator>

#ifndef MURV_BUILD_BIN_DIR
#define MURV_BUILD_BIN_DIR ""
#endif

namespace ui {

Q_LOGGING_CATEGORY(lcLook, "murv.ui")

QFont DefaultFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"), QStringLiteral("IPAexGothic"),
                      QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kDefaultFontPoints);
    return font;
}

void SetUpApplicationLook() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setFont(DefaultFont());
}

namespace {

// Installs the catalogue name_ja of the first folder that has it, as a child
// of holder; false (logged) when none has.
bool Install(QObject* holder, const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(holder);
    for (const QString& folder : folders) {
        if (folder.isEmpty() || !translator->load(QLocale(), name, QStringLiteral("_"), folder)) continue;
        if (QCoreApplication::installTranslator(translator)) return true;
    }
    qCWarning(lcLook) << "the Japanese texts" << name << "could not be loaded from" << folders;
    delete translator;
    return false;
}

}  // namespace

QObject* LoadJapaneseTranslations() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* holder = new QObject(QCoreApplication::instance());
    // Qt searches the catalogue installed last first: the program's own fills
    // the gaps of Qt's.
    const bool qt = Install(holder, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    const bool own = Install(holder, QStringLiteral("murv_qt"),
                             {QCoreApplication::applicationDirPath(), QStringLiteral(MURV_BUILD_BIN_DIR)});
    if (qt || own) return holder;
    delete holder;
    return nullptr;
}

}  // namespace ui
