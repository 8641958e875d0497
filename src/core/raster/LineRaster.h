#pragma once
// Line drawing into a BitmapWindow, in band pixels (PixelPoint). Every rule
// below decides a pixel from the segment's own coordinates; the window only
// clips, so a segment gives the same pixels whichever window it is drawn in.
//
// Thin lines (pen width 1): the pixels of the segment from a to b, leaving
// out b itself, so that a polyline sets each vertex once and its last point
// not at all. With n = max(|dc|, |dr|) steps along the major axis (columns
// when |dc| >= |dr|), pixel i = 0 ... n-1 lies i steps from a along the major
// axis and floor((2i|dm| + n) / 2n) steps along the minor axis (dm the minor
// delta): the exact line rounded to the nearest pixel, a tie going away
// from a. A zero-length segment draws nothing.
//
// Wide lines (pen width w >= 2) sample each pixel at its centre for odd w and
// at its lower-right corner for even w (so a horizontal line covers exactly
// w rows); a pixel is ink when its sample lies less than w/2 from the shape:
// - round pens: from the segment, which gives round ends and, over a
//   polyline, round joins; a zero-length segment gives a dot;
// - dashed pens: from the pieces of the segment inside the dash pattern,
//   flat-ended (the sample's projection t along the segment falls in
//   [start, end) of a dash).
//
// Dash pattern: 100 pixels of ink, 40 of gap, measured along the polyline;
// the pattern runs on across vertices rather than restarting at each one.
#include "raster/BandGeometry.h"
#include "raster/BitmapWindow.h"

namespace brontel {

void DrawThinSegment(BitmapWindow& w, PixelPoint a, PixelPoint b);
// arc: the distance along the polyline at a. A pixel i of the thin line is
// ink when the pattern is on at arc + i * length / n.
void DrawThinDashedSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, double arc);
void DrawRoundSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, int width);
void DrawFlatDashedSegment(BitmapWindow& w, PixelPoint a, PixelPoint b, int width, double arc);

// Euclidean length in pixels; dashed pens add these up along a polyline in
// drawing order, so the same sum is reached however the polyline is split.
double SegmentLength(PixelPoint a, PixelPoint b);
// True where the dash pattern is on, arc >= 0.
bool DashInkAt(double arc);

} // namespace brontel
