#pragma once
// A control's picture for a high-resolution screen. Controls draw for whole ratios only, where every
// line of the layout is a whole number of device pixels wide; a fractional ratio gets the picture of
// the next whole one made smaller smoothly, so that lines of the same width look the same everywhere
// and text stays sharp.

#include <QImage>
#include <QSize>
#include <functional>

#include "platform/canvasdevice.h"

// The whole ratio a screen of PixelRatio is drawn for: PixelRatio rounded up, within 1 .. MaxPixelRatio
// (not a number counts as 1).
double WholePixelRatio(double PixelRatio);

// The picture of a control of LayoutSize for a screen of PixelRatio, ready to be shown: Render draws it
// for TCanvasDevice::Screen(WholePixelRatio(PixelRatio)); where that differs from PixelRatio the
// picture is scaled smoothly to LayoutSize * PixelRatio. The image's devicePixelRatio is PixelRatio.
// Null when Render gives none.
QImage ScreenPicture(QSize LayoutSize, double PixelRatio, const std::function<QImage(const TCanvasDevice&)>& Render);
