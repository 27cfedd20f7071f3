#pragma once

#include "DataModuleHost.h"
#include "dmMain.h"

// The content program as the host of the shared units: the main form's CheckDB, the data
// module's connections and transactions, and the unit globals.
class EditorHost : public DataModuleHost<Tdm>
{
public:
    EditorHost() : DataModuleHost(dm) {}

    bool checkConnection(DatabaseKind databaseKind) override;
    HostPaths& paths() override;
    HostSelection& selection() override;
};
