#include "TestHost.h"

TestHost::TestHost() : m_previous(host())
{
    setHost(this);
}

TestHost::~TestHost()
{
    setHost(m_previous);
}
