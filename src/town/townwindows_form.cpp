#include "town/townwindows_form.h"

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

namespace {
template <class T>
void drop(T*& window)
{
    delete window;
    window = nullptr;
}
} // namespace

void destroytownwindows()
{
    drop(tradecform);
    drop(goform);
    drop(famform);
    drop(ttadvenform);
    drop(talkwithform);
    drop(PubForm);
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
