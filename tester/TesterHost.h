#pragma once

#include "DataModuleHost.h"
#include "dmMain.h"

// The testing program as the host of the shared units: the main form's CheckDB, the data
// module's connections and transactions (1 to 4; it has no fifth) and the examination globals.
class TesterHost : public DataModuleHost<Tdm>
{
public:
    TesterHost() : DataModuleHost(dm) {}

    bool checkConnection(DatabaseKind databaseKind) override;
    HostPaths& paths() override;
    HostSelection& selection() override;
};
