#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfmSetLibraryConnect;
}

// Chooses the library catalogue file, shows it and keeps it in the program INI file.
// Created for one modal showing and freed by the caller.
class TfmSetLibraryConnect : public QDialog
{
    Q_OBJECT
public:
    explicit TfmSetLibraryConnect(QWidget* parent = nullptr);
    ~TfmSetLibraryConnect() override;

private:
    void FormCreate();
    void btnOpenClick();
    void btnTestClick();

    std::unique_ptr<Ui::TfmSetLibraryConnect> ui;
};
