#include "Host.h"

namespace {
Host* g_host = nullptr;
}

Host* host()
{
    return g_host;
}

void setHost(Host* h)
{
    g_host = h;
}
