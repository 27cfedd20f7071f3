#pragma once

#include "SetDB_BTZConnect.h"

// The content program's settings dialog of the question bank: TfmSetDB_BTZConnect (the same
// dialog) whose successful test reports the access level the database check read.
//
// No Q_OBJECT: the variant is TfmSetDB_BTZConnect to everything that names forms.
class TEditorSetDB_BTZConnect : public TfmSetDB_BTZConnect
{
public:
    using TfmSetDB_BTZConnect::TfmSetDB_BTZConnect;

protected:
    QString successMessage() const override;
};
