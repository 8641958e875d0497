#pragma once
#include "model/Geometry.h"

#include <cstdint>

namespace brontel {

// Display settings and the view transform between page units and screen
// pixels. One instance lives in the front end; the curve hit tests of the
// model take it as an argument.
class CDispSet {
public:
    uint32_t m_crBack = 0x000000;   // 0xRRGGBB
    uint32_t m_crPaper = 0x00FF00;
    uint32_t m_crCurve = 0xFFFFFF;
    double m_dScale = 0.01;         // screen pixels per plotter unit
    int m_nHeight = 400;            // view height in pixels
    int m_nOffX = 0;
    int m_nOffY = 0;

    // The page origin sits 50 pixels from the left and 30 above the bottom;
    // Y grows upward on screen.
    CPoint ToScreen(CPoint page) const;
    CPoint ToPage(CPoint screen) const;
};

} // namespace brontel
