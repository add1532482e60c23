#include "services/AdManager.h"

void AdManager::ShowRewarded() {}
