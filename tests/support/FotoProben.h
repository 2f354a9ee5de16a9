#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QImage>

namespace norvana::test {

// A plain picture of that size, as PNG bytes.
inline QByteArray fotoPng(int breite, int hoehe, QColor farbe = QColor(40, 90, 160))
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "png");
    return bytes;
}

// Bytes that are there at once, as a capture that has ended.
inline QCoro::Task<QByteArray> sofortBytes(QByteArray bytes)
{
    co_return bytes;
}

} // namespace norvana::test
