/*
 * Lists dialogs as pairs of a readable name and a factory, so that a test can walk them in one
 * loop and name the one that fails. Building a list creates no dialog: each factory makes a new
 * one when it is called and hands it to the caller. The entry list needs a window with its
 * property already loaded, since some of its factories hold references into that window; the other
 * list needs no window.
 */
#pragma once
// The program's dialogs as the running window opens them, each made on its
// own for a test that walks them all (the help topics they open, how they
// sit on the screen).
#include "analysis/syndication/sy_ed_fm.h"
#include "app/main_window.h"
#include "app/network_dialogs.h"
#include "app/person_keyword_dialogs.h"
#include "app/user_dialogs.h"
#include "app/video_help.h"
#include "common/ui/notes_editor.h"
#include "entry/fixflip/ed_fixflip_tax.h"
#include "entry/fixflip/ed_tic.h"
#include "entry/income/rent_roll_editor.h"
#include "entry/income/single_family_editor.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/itm_expense_dialog.h"
#include "entry/lists/other_income_dialog.h"
#include "entry/mortgage/ed_arm.h"
#include "entry/mortgage/ed_arm6.h"
#include "entry/mortgage/ed_arm7.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/ed_mtg_buyer2.h"
#include "entry/mortgage/ed_mtg_hard_money.h"
#include "entry/mortgage/ed_mtg_seller.h"
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "entry/tax/ed_basis.h"
#include "entry/tax/tax_fm.h"
#include "model/property.h"
#include "database/agent.h"
#include "state/cf_recs.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace program_dialogs {

// The name is a plain pointer, so it should be a string literal, as in both lists, or other text
// that outlives the entry.
struct Dialog {
    const char* where;
    // Each call returns a new dialog owned by the caller, so one entry can be used several times
    // and a dialog disappears as soon as its pointer is dropped.
    std::function<std::unique_ptr<QDialog>()> make;
};

// The data-entry dialogs of the property shown in the window.
inline std::vector<Dialog> entryDialogs(TcfTabFm& fm) {
    // FProp must not be null here. The reference is taken once, when the list is built, so the
    // factories that use it keep to this property object; if the window gets another one, build
    // the list again.
    TProperty& prop = *fm.FProp;
    // The factories that capture `prop` or `fm` must not be called after the property or the
    // window is gone. The income editors read fm.FAO only when they are called, so it has to be
    // set by then, not when the list is built.
    return {
        {"Address and Description dialog", [] { return std::make_unique<TcfEdPropFm>(); }},
        {"Defaults dialog", [&prop] { return std::make_unique<TcfEdDefltFm>(&prop); }},
        {"Other Property Data dialog", [] { return std::make_unique<TcfEdOtherFm>(); }},
        {"Discount Calculator", [] { return std::make_unique<TedDiscountFm>(); }},
        {"fix-and-flip TIC dialog", [] { return std::make_unique<TcfEdTICFm>(); }},
        {"fix-and-flip property tax dialog", [] { return std::make_unique<TcfEdFixFlipEstPropTaxFm>(); }},
        {"basis dialog", [] { return std::make_unique<TedBasisFm>(); }},
        {"tax dialog", [] { return std::make_unique<TcfTaxFm>(); }},
        {"loan editor (buyer 1)", [] { return std::make_unique<TcfEdMtgBuyer1Fm>(); }},
        {"loan editor (buyer 2)", [] { return std::make_unique<TcfEdMtgBuyer2Fm>(); }},
        {"loan editor (hard money)", [] { return std::make_unique<TcfEdMtgHardMoneyFm>(1); }},
        {"loan editor (ARM)", [] { return std::make_unique<TcfEdARMForm>(); }},
        {"loan editor (option ARM)", [] { return std::make_unique<TcfEdARM6Form>(); }},
        {"loan editor (interim ARM)", [] { return std::make_unique<TcfEdARM7Form>(); }},
        {"loan editor (seller)", [] { return std::make_unique<TcfEdMtgSellerFM>(); }},
        {"syndication editor", [] { return std::make_unique<TcfSyEdFm>(); }},
        {"other income dialog",
         [&prop] { return std::make_unique<TcfEdOIncFm>(TcfUseMonthYear::cfUseYear, prop); }},
        {"itemized expense dialog",
         [&prop] { return std::make_unique<TcfEdExpFm>(TcfUseMonthYear::cfUseYear, prop); }},
        {"single-family income editor", [&fm] { return std::make_unique<TcfEdInc1Fm>(*fm.FAO); }},
        {"rent roll editor", [&fm] { return std::make_unique<TcfEdIncFm>(*fm.FAO); }},
    };
}

// The dialogs of the users, the databases, the lists and the help.
inline std::vector<Dialog> otherDialogs() {
    // Nothing is captured here, so this list can be kept for any length of time. The password
    // dialog asks for curAgent() when it is made, and therefore gets the user who is current at
    // that moment.
    return {
        {"Welcome", [] { return std::make_unique<TWelcomeFm>(); }},
        {"User Information", [] { return std::make_unique<TagEditFm>(); }},
        {"Users", [] { return std::make_unique<TusSelFm>(); }},
        {"Password", [] { return std::make_unique<TagPasswordFm>(curAgent()); }},
        {"Select Database (one list)", [] { return std::make_unique<TdbSelNet1Fm>(); }},
        {"Select Database (two lists)", [] { return std::make_unique<TdbSelNet2Fm>(); }},
        {"Network Client Setup", [] { return std::make_unique<TntEdDBPathFm>(); }},
        {"Select Person", [] { return std::make_unique<TcfSelEntryFm>(TEntryKind::Person); }},
        {"Edit Keywords", [] { return std::make_unique<TcfEdEntryFm>(TEntryKind::Keyword); }},
        {"notes editor", [] { return std::make_unique<TEditMemoFm>(); }},
        {"description and amount editor", [] { return std::make_unique<TcfEdDescAmountFm>(); }},
        {"video help", [] { return std::make_unique<TVideoHelpFm>(); }},
    };
}

}  // namespace program_dialogs
