#pragma once

class QWidget;

namespace precifix {

// Widgets under a style sheet, and those in a scroll area, may come to show
// the application's font instead of the design's. Each widget's design size
// (its own where the design sets one, else its parent's) is noted when the
// design is loaded and given back once the view's style sheets are in place.
void NoteDesignFontSizes(QWidget& root);
void KeepDesignFontSizes(QWidget& root);

}  // namespace precifix
