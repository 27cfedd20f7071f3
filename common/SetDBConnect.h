#pragma once

#include "DatabaseKind.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QMenu;
class QAction;
namespace fb {
class Database;
}
namespace Ui {
class TSetDBConnect;
}

// What one database settings dialog is about.
struct SetDBConnectKind
{
    DatabaseKind databaseKind;
    QString label;           // "Путь к ..."
    QString iniSection;      // DB_BTZ, DB_Pers, DB_Prot
    QString initialFileName; // proposed by the file dialog
};

// The behaviour the three database settings dialogs share: choose a connection string,
// test it with the host's database check and keep it, with the four strings used before it,
// in the program INI file. Created for one modal showing and freed by the caller.
class TSetDBConnect : public QDialog
{
    Q_OBJECT
public:
    TSetDBConnect(QWidget* parent, const SetDBConnectKind& kind);
    ~TSetDBConnect() override;

    QStringList recentList() const; // the four captions, newest first

protected:
    // Shown after a successful test.
    virtual QString successMessage() const;

private:
    void FormCreate();
    void bBaseListMouseDown();
    void ItemClick(QAction* item);
    void btnOpenClick();
    void btnTestClick();
    fb::Database* database() const;

    std::unique_ptr<Ui::TSetDBConnect> ui;
    SetDBConnectKind m_kind;
    QMenu* pmBaseList = nullptr;
};

// Help text shown in every database settings dialog.
QString dbConnectHelpText();
