#pragma once
// Saving a file so that a failure never leaves half a file: the bytes go to a temporary file beside
// the target, which replaces the target only when everything was written.

#include <QByteArray>
#include <QImage>
#include <QString>

// True when Path now holds Bytes. Otherwise Error says, in one line, which file could not be saved and
// why, and whatever Path held before is unchanged.
bool SaveBytes(const QString& Path, const QByteArray& Bytes, QString& Error);
// The same for a picture, as PNG.
bool SavePng(const QString& Path, const QImage& Picture, QString& Error);
