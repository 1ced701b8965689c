#pragma once
// Paints a form the way a window's paint event does, limited to an update rectangle, so that tests
// can check that a partial repaint renews the same pixels as a full paint.

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Forms.h"

#include <algorithm>
#include <cmath>
#include <memory>

/// The form painted through a clip to AClip over a bitmap of its client size filled with a colour
/// no control uses; AUpdateRect is what the scene is told it renews (empty: everything).
inline std::unique_ptr<fw::TBitmap> PaintFormOver(
    fw::TCommonCustomForm& Form, const fw::TRectF& AClip, const fw::TRectF& AUpdateRect)
{
    auto Result = std::make_unique<fw::TBitmap>(
        int32_t(std::ceil(Form.ClientWidth())), int32_t(std::ceil(Form.ClientHeight())));
    Result->Clear(0xFF123456);
    fw::TCanvas* C = Result->Canvas();
    if (C->BeginScene()) {
        C->IntersectClipRect(AClip);
        Form.PaintScene(C, AUpdateRect);
        C->EndScene();
    }
    return Result;
}

/// The number of pixels in which two bitmaps differ, over the area both cover.
inline int32_t DifferentPixels(fw::TBitmap& A, fw::TBitmap& B)
{
    fw::TBitmapData DA, DB;
    if (!A.Map(fw::TMapAccess::Read, DA))
        return -1;
    if (!B.Map(fw::TMapAccess::Read, DB)) {
        A.Unmap(DA);
        return -1;
    }
    int32_t Result = 0;
    for (int32_t Y = 0; Y < std::min(DA.Height, DB.Height); ++Y)
        for (int32_t X = 0; X < std::min(DA.Width, DB.Width); ++X)
            Result += DA.GetPixel(X, Y) != DB.GetPixel(X, Y);
    B.Unmap(DB);
    A.Unmap(DA);
    return Result;
}

/// The number of pixels that a paint limited to ARect renews differently from a full paint.
inline int32_t PartialPaintDifferences(fw::TCommonCustomForm& Form, const fw::TRectF& ARect)
{
    return DifferentPixels(*PaintFormOver(Form, ARect, fw::TRectF()), *PaintFormOver(Form, ARect, ARect));
}

/// The rectangle a repaint of AControl asks its form for, widened as the form widens it.
inline fw::TRectF RepaintedArea(const fw::TControl& AControl)
{
    fw::TRectF R = AControl.AbsoluteRect();
    R.Inflate(1, 1);
    return R;
}
