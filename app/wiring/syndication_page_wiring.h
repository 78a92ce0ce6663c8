#pragma once
// Puts the Syndication page's listing (analysis/syndication/syndication_page.h)
// on the main window's xSyndicationTab, below the page's Edit and Help
// buttons, over the window's current property.

class SyndicationPage;
class TcfTabFm;

void AttachSyndicationPage(TcfTabFm& fm);
SyndicationPage* SyndicationPageOf(const TcfTabFm& fm);
