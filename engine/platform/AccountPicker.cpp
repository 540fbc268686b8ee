/*
 * Keeps an unowned override pointer; without one, Current returns a desktop picker built on its
 * first call.
 */
#include "engine/platform/AccountPicker.h"

namespace engine {

namespace {
AccountPicker* current = nullptr;
}

AccountPicker& AccountPicker::Current()
{
    static DesktopAccountPicker desktop;
    return current ? *current : desktop;
}

void AccountPicker::SetCurrent(AccountPicker* picker) { current = picker; }

} // namespace engine
