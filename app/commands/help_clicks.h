#pragma once
// Clicks on the main window's labels and images that open written help.
// A label or image whose help context (fmGetHelpContext: its tag) is not 0
// opens that topic; the labels of the tables below open a topic chosen by the
// current property's analysis family or type. The filter looks at every
// click in the window, so controls that pages add later take part as well.

#include <vector>

class QObject;
class TcfTabFm;

// A label whose topic depends on the analysis family (buyer or owner).
struct THelpFamilyDef {
    const char* handler;
    const char* control;
    int buyerTopic;
    int ownerTopic;
};

// Labels whose topic depends on the analysis type.
struct THelpTypeDef {
    const char* handler;
    std::vector<const char*> controls;
    int purchase;
    int portfolio;
    int discount;
    int fixFlip;
};

const std::vector<THelpFamilyDef>& helpFamilyTable();
const std::vector<THelpTypeDef>& helpTypeTable();

// The routine behind a type row: the row's topic for purchase, portfolio,
// discount and fix and flip; the type's name "under construction" for
// refinance, rent vs. buy, stay vs. buy and spec home; "Invalid cfAnalType
// <handler>" for the quick analysis; nothing for the other values.
void ShowHelpForAnalType(const THelpTypeDef& row);
// The topics of FutureCapAddHelpLbl: without and with the taxes hidden.
inline constexpr int FutureCapAddHelpTopic = 261;
inline constexpr int FutureCapAddNoTaxHelpTopic = 1338;
// FutureCapAddHelpLbl: FutureCapAddNoTaxHelpTopic when the property hides taxes, else FutureCapAddHelpTopic.
void ShowFutureCapAddHelp();
// The mortgage help labels: the topic of the current buyer mortgage's type.
void ShowBuyerMortgageTypeHelp();

// A click on the control: the help of its table row, else of its non-zero
// help context when it is a label or an image. False when it opens no help.
bool HandleHelpClick(const QObject* control);

// Installs the click filter of the window's help labels. Once, when the window is made.
void installHelpClicks(TcfTabFm& fm);
