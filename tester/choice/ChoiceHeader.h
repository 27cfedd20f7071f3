#pragma once

#include <QDate>
#include <QObject>

class QAbstractButton;
class QDateEdit;
class QLabel;
class QWidget;

// The widgets of a test-choice form that name the examinee, the regulation and the dates.
struct ChoiceHeaderWidgets
{
    QLabel* lbFio;
    QLabel* lbFirm;
    QLabel* lbPost;
    QLabel* lbTitle; // the regulation's name
    QAbstractButton* bPers;
    QAbstractButton* bTestType;
    QDateEdit* dtDate;     // the testing date
    QDateEdit* dtNextDate; // the next-test date, shown only when the regulation asks for it
    QLabel* stNextDate;    // its caption
};

// What the two test-choice forms (free format and template, ticket set) share: picking the
// examinee and the regulation in their lists, the testing date (today at first) and the
// next-test date, and the checks of "Тестирование" on the regulation and the examinee.
//
// The next-test date follows the testing date (CalcNextDateTime with the regulation's years,
// 3 while none is chosen) until the user changes it; the form's own assignments are no such
// change.
class TChoiceHeader : public QObject
{
    Q_OBJECT

public:
    TChoiceHeader(QWidget* form, const ChoiceHeaderWidgets& widgets);

    // Shows the regulation (and computes the next-test date for it) and the examinee the
    // examination globals hold now, each only when chosen.
    void showChoice();
    // Shows or hides the next-test date with its caption.
    void setNextDateShown(bool shown);

    void bPersClick();
    void bTestTypeClick();

    // The checks on the regulation and the examinee, in the order "Тестирование" makes them:
    // a regulation chosen, one that can run an examination, an examinee chosen. The first
    // that fails is shown with caption "Внимание"; false then.
    bool checkRegulationAndExaminee();
    // Shows a refusal of "Тестирование" (caption "Внимание", information icon).
    void refuse(const QString& text);

    QDate testDate() const;
    QDate nextDate() const;
    bool nextDateAuto() const { return m_nextDateAuto; }

private:
    void dtDateChange();
    void dtNextDateChange();
    // Sets the next-test date without counting it as the user's change.
    void setNextDate(const QDate& date);
    // Why the chosen regulation cannot run an examination; empty when it can.
    QString regulationFault() const;

    QWidget* m_form;
    ChoiceHeaderWidgets m_w;
    bool m_nextDateAuto = true;
};
