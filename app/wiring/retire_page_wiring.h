#pragma once
// The Retire page (analysis/retire/retire_page.h) on the main window.

class TcfTabFm;

// Makes the page's controls on the frame's RetireTabControl pages (before the
// command and handler tables bind controls by name), puts ShowRetireTab into
// the page dispatch (Analysis page 6), fills the retirement members of
// windowTargets() and the page's host (the window's FLoadingEdits and
// FSettingTabControlIndex, the property tree's selected item).
void AttachRetirePage(TcfTabFm& fm);
