#pragma once
// The Property and Financing pages (entry/input_pages.h) on the main window.

class TcfTabFm;

// Puts the input pages' routines into the page dispatch (the Property and
// Financing pages, the fix-and-flip page, whose Property and Financing tabs
// are both refreshed whichever tab shows, the quick-analysis page) and the
// data-entry seams (showFinancingTab, showFixFlipTab), and binds the Financing
// page's controls: Edit Loan opens the editor of the loan shown
// (EditCurrentMtg), a change of mortgage tab shows the page again and
// remembers the tab, and a type picked in a type combo goes through the type
// change of data entry (question, change or the old type back, then the
// editor of the new type).
void AttachInputPages(TcfTabFm& fm);
