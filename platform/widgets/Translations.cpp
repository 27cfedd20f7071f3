/*
 * Installs Qt's Russian base catalogue together with a fallback translator for two file-dialog
 * texts, and chooses the program locale. Both translators are parented to the application object,
 * so installQtTranslations does nothing without one. programLocale maps the C locale to Russian in
 * Russia and returns any other locale unchanged.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts Qt shows that its Russian catalogue lacks: the type of a folder (and of a drive) in
// the list of Qt's file dialog.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Reporting not empty keeps installTranslator from ignoring this translator, which loads no
    // file.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Диск");
        return QString();
    }
};

} // namespace

bool installQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto* translator = new QTranslator(app);
    // On failure the translator is deleted and the fallback is never installed either.
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Qt asks the translator installed last first, so the catalogue answers first and this one
    // only fills its gaps. Its own install result is ignored; the return value reflects the
    // catalogue alone.
    QCoreApplication::installTranslator(new MissingQtTexts(app));
    return QCoreApplication::installTranslator(translator);
}

QLocale programLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Russian, QLocale::Russia);
    return system;
}
