#pragma once
// Grey images for the decoder tests: symbols drawn from the encoders' modules, images read from
// files the outside programs wrote, and the geometric distortions a camera adds.

#include "camera/Quarvel.BarcodeDecoder.h"

#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <cstring>

/// The luminance of an 8-bit grey image (other formats are converted first).
inline Quarvel::TQuarvelLuminance LuminanceOf(const QImage& Image)
{
    const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
    Quarvel::TQuarvelLuminance L;
    L.SetSize(Grey.width(), Grey.height());
    for (int32_t Y = 0; Y < L.Height; ++Y)
        std::memcpy(L.Data.data() + size_t(Y) * size_t(L.Width), Grey.constScanLine(Y), size_t(L.Width));
    return L;
}

/// A QR matrix drawn Scale pixels a module with a quiet zone of Quiet modules.
inline QImage QRImage(const Quarvel::TQuarvelQRMatrix& Matrix, int32_t Scale, int32_t Quiet = 4)
{
    const int32_t Side = (Matrix.Size + 2 * Quiet) * Scale;
    QImage Image(Side, Side, QImage::Format_Grayscale8);
    Image.fill(255);
    for (int32_t Y = 0; Y < Matrix.Size; ++Y)
        for (int32_t X = 0; X < Matrix.Size; ++X)
            if (Matrix.Dark(X, Y))
                for (int32_t DY = 0; DY < Scale; ++DY)
                    std::memset(Image.scanLine((Y + Quiet) * Scale + DY) + (X + Quiet) * Scale, 0, size_t(Scale));
    return Image;
}

/// A linear symbol Scale pixels a module, Height pixels tall, with ten modules of quiet zone.
inline QImage LinearImage(const Quarvel::TQuarvelLinearCode& Code, int32_t Scale, int32_t Height = 60)
{
    const int32_t Quiet = 10;
    const int32_t Width = (int32_t(Code.Modules.size()) + 2 * Quiet) * Scale;
    QImage Image(Width, Height, QImage::Format_Grayscale8);
    Image.fill(255);
    for (int32_t Y = 8; Y < Height - 8; ++Y)
        for (size_t M = 0; M < Code.Modules.size(); ++M)
            if (Code.Modules[M])
                std::memset(Image.scanLine(Y) + (int32_t(M) + Quiet) * Scale, 0, size_t(Scale));
    return Image;
}

/// Image drawn through Transform onto a white canvas large enough to hold it, smoothly.
inline QImage Transformed(const QImage& Image, const QTransform& Transform)
{
    QImage Rgb = Image.convertToFormat(QImage::Format_RGB32).transformed(Transform, Qt::SmoothTransformation);
    QImage Out(Rgb.size(), QImage::Format_RGB32);
    Out.fill(Qt::white);
    // Outside the picture the transformed image is transparent black; paint it on white.
    for (int32_t Y = 0; Y < Rgb.height(); ++Y) {
        const auto* Src = reinterpret_cast<const QRgb*>(Rgb.constScanLine(Y));
        auto* Dst = reinterpret_cast<QRgb*>(Out.scanLine(Y));
        for (int32_t X = 0; X < Rgb.width(); ++X)
            if (qAlpha(Src[X]) == 255)
                Dst[X] = Src[X];
    }
    return Out;
}

/// A keystone: the top edge squeezed by Squeeze of the width on each side.
inline QTransform Keystone(const QImage& Image, double Squeeze)
{
    const double W = Image.width(), H = Image.height();
    QTransform T;
    QTransform::quadToQuad(QPolygonF({ { 0, 0 }, { W, 0 }, { W, H }, { 0, H } }),
        QPolygonF({ { W * Squeeze, 0 }, { W * (1 - Squeeze), 0 }, { W, H }, { 0, H } }), T);
    return T;
}
