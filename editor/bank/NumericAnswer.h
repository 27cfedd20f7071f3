#pragma once

#include "DBNavigator.h"

#include <QObject>

class DBEdit;
class QWidget;
namespace data {
class DataSource;
}

// The page of a numeric item's answer in the item editor (pnlNumber): the expected value
// edAnsNumber ("Эталон:") and the allowed deviation edPrec of the current answer, read-only
// until Edit of navNumber (Edit, Post, Cancel, Refresh) and again after Post, Cancel or
// Refresh. Edit is offered only on an item of the installation's level.
class NumericAnswer : public QObject
{
    Q_OBJECT

public:
    NumericAnswer(QWidget* pnlNumber, DBNavigator* navNumber, DBEdit* edAnsNumber, DBEdit* edPrec,
                  data::DataSource* dsAnswer);

    // After every move between items: below is whether the item lies below CurLevel.
    void followLevel(bool below);
    // While the item is edited nothing here can be changed.
    void lock(bool locked, bool below);

private:
    void navNumberBeforeAction(DBNavigator::Button button, bool& handled);
    void navNumberClick(DBNavigator::Button button);

    DBNavigator* m_nav;
    DBEdit* m_number;
    DBEdit* m_prec;
};
