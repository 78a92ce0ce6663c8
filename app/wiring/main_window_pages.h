#pragma once
// The analysis pages on the main window: the "APOD" page on xApodTab and the
// "ROI" page on xROITab, over the window's bundle FAO, its year spin boxes
// and its APOD tab controls. AttachAnalysisPages is called once by the
// window's set-up, after FAO exists; it installs the pages' routines in the
// page dispatch and in the data-entry layer's page redraws.

class ApodPage;
class RoiPage;
class TcfTabFm;

void AttachAnalysisPages(TcfTabFm& fm);
// The pages attached to the window, or nullptr.
ApodPage* ApodPageOf(const TcfTabFm& fm);
RoiPage* RoiPageOf(const TcfTabFm& fm);
