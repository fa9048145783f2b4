/*
 * Takes each town window from the given set and runs it modally, so a call returns only once that
 * window closes.
 */
#include "town/townwindows_form.h"

#include "platform/qt/windowset.h"
#include "town/pub_form.h"
#include "town/tradingpost_form.h"
#include "town/visit_form.h"

void openpub(WindowSet& windows) { windows.get<TPubForm>().exec(); }

void opentradingpost(WindowSet& windows) { windows.get<Ttradecform>().exec(); }

void openvisit(WindowSet& windows)
{
    Tgoform& visit = windows.get<Tgoform>();
    visit.loadcities();
    visit.exec();
}
