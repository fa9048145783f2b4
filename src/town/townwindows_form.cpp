#include "town/townwindows_form.h"

#include "platform/qt/controls.h"
#include "town/fame_form.h"
#include "town/pub_form.h"
#include "town/talk_form.h"
#include "town/tradingpost_form.h"
#include "town/visit_form.h"

void createtownwindows()
{
    PubForm = new TPubForm;
    talkwithform = new Ttalkwithform;
    ttadvenform = new Tttadvenform;
    famform = new Tfamform;
    goform = new Tgoform;
    tradecform = new Ttradecform;
}

void destroytownwindows()
{
    dropwindow(tradecform);
    dropwindow(goform);
    dropwindow(famform);
    dropwindow(ttadvenform);
    dropwindow(talkwithform);
    dropwindow(PubForm);
}

void openpub()
{
    if (PubForm)
        PubForm->exec();
}

void opentradingpost()
{
    if (tradecform)
        tradecform->exec();
}

void openvisit()
{
    if (!goform)
        return;
    goform->loadcities();
    goform->exec();
}
