/*
 * Runs the library settings dialog, which opens on the host's current catalogue path and lets the
 * user choose an HTML file. The test button checks that the path names a file, makes it and its
 * folder the host's library paths, opens the catalogue in the library browser and stores the path
 * under Library/Katalog in the INI file. Choosing a file only fills the edit; the host paths and
 * the INI file change only in a test that finds the file.
 */
#include "SetLibraryConnect.h"
#include "ui_SetLibraryConnect.h"

#include "Dialogs.h"
#include "Host.h"
#include "SettingsFiles.h"
#include "ShowCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString helpText()
{
    return QStringList{
        QStringLiteral(
            "   Для подключения к библиотеке, необходимо ввести полный путь к корневому каталогу "
            "библиотеки и указать файл, являющимся оглавлением библиотеки."),
        QStringLiteral(
            "   Путь к конкретному документу или разделу документа в тестовом задании "
            "устанавливается относительно этого каталога. Это дает возможность менять "
            "расположение библиотеки, не меняя ее структуры и ссылок на конкретные документы."),
        QStringLiteral(
            "   Библиотека может располагаться либо локально, на текущем компьютере, либо в "
            "общедоступной папке на сервере."),
        QStringLiteral(
            "   Кнопка 'Тест' проверяет вызов оглавления библиотеки и сохраняет его расположение "
            "для дальнейшего использования."),
    }
        .join(QLatin1Char('\n'));
}

} // namespace

TfmSetLibraryConnect::TfmSetLibraryConnect(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSetLibraryConnect>())
{
    ui->setupUi(this);
    ui->Memo1->setPlainText(helpText());
    connect(ui->btnOpen, &QPushButton::clicked, this, &TfmSetLibraryConnect::btnOpenClick);
    connect(ui->btnTest, &QPushButton::clicked, this, &TfmSetLibraryConnect::btnTestClick);
    connect(ui->btnExit, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

TfmSetLibraryConnect::~TfmSetLibraryConnect() = default;

void TfmSetLibraryConnect::FormCreate()
{
    ui->KatalogString->setText(host()->paths().LibIndexFile);
    ui->Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TfmSetLibraryConnect::btnOpenClick()
{
    chooseExistingFile(ui->KatalogString,
                       QStringLiteral("HTML файлы (*.htm;*.html)|*.htm;*.html|Все файлы (*.*)|*.*"),
                       QStringLiteral(".htm"), QStringLiteral("Index.htm"), this);
}

void TfmSetLibraryConnect::btnTestClick()
{
    const QString path = ui->KatalogString->text();
    // isFile is false for a folder as well as for a missing path, and in that case nothing is
    // changed.
    if (!QFileInfo(path).isFile()) {
        dlg::message(dlg::ErrorCaption, QStringLiteral("Файл оглавления библиотеки не найден"),
                     dlg::Icon::Error, dlg::Buttons::Ok, this);
        return;
    }
    // The library is the catalogue's folder before the browser shows it: the browser reads
    // only the library's files. The browser opened here belongs to this dialog and goes
    // with it.
    HostPaths& paths = host()->paths();
    paths.LibIndexFile = path;
    // LibDir gets native separators and a trailing separator: on Windows, C:/lib/Index.htm gives
    // C:\lib\.
    paths.LibDir = QDir::toNativeSeparators(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    showCatalog(this, path);

    // The INI file is written after the browser is shown; if the write fails, the host paths keep
    // the new values for this run.
    QSettings ini(paths.IniFile, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Library/Katalog"), path);
    syncIniFile(ini, this);
}
