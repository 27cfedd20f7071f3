#pragma once

#include "SetDBConnect.h"

// Settings dialog of the question bank: reports the access level after a successful test.
class TfmSetDB_BTZConnect : public TSetDBConnect
{
    Q_OBJECT
public:
    explicit TfmSetDB_BTZConnect(QWidget* parent = nullptr);

protected:
    QString successMessage() const override;
};
