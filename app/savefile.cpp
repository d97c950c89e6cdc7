/*
 * Writes bytes to a path and reports any failure as one message. SaveBytes refuses a folder and
 * writes straight to an existing device or pipe; other targets go through QSaveFile, so the target
 * is replaced only on commit. SavePng encodes the image in memory first and hands the bytes to
 * SaveBytes.
 */
#include "app/savefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool Failed(const QString& Path, const QString& Why, QString& Error) {
  Error = QStringLiteral("Cannot save %1: %2").arg(Path, Why);
  return false;
}

}  // namespace

bool SaveBytes(const QString& Path, const QByteArray& Bytes, QString& Error) {
  const QFileInfo Target(Path);
  if (Target.isDir()) return Failed(Path, QStringLiteral("it is a folder"), Error);
  // A device or a pipe is written as it is: a file put in its place would replace the device itself.
  if (Target.exists() && !Target.isFile()) {
    QFile Device(Path);
    // Success needs every byte written and the flush to succeed.
    if (Device.open(QIODevice::WriteOnly) && Device.write(Bytes) == Bytes.size() && Device.flush()) return true;
    return Failed(Path, Device.errorString(), Error);
  }
  QSaveFile File(Path);
  if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() && File.commit()) return true;
  const QString Why = File.errorString();
  File.cancelWriting();
  return Failed(Path, Why, Error);
}

bool SavePng(const QString& Path, const QImage& Picture, QString& Error) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  if (!Buffer.open(QIODevice::WriteOnly) || !Picture.save(&Buffer, "PNG"))
    return Failed(Path, QStringLiteral("the picture could not be encoded"), Error);
  return SaveBytes(Path, Bytes, Error);
}
