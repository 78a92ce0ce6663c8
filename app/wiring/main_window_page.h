#pragma once
// The Spreadsheets page on the main window: the page over the window's
// "SpreadGridTabControl" and "SpreadsheetMonthlyAnnualCombo", showing the
// window's bundle FGO. The main window's set-up calls AttachSpreadsheetPage
// once, after FGO exists; the frame's own table grid "SpreadGrid" is hidden.

class SpreadsheetPage;
class TcfTabFm;

SpreadsheetPage* AttachSpreadsheetPage(TcfTabFm& fm);
// The page attached to the window, or nullptr.
SpreadsheetPage* SpreadsheetPageOf(const TcfTabFm& fm);
