#pragma once

// Registers the shared units' images (splash, background); call once before any form.
void initCommonResources();
