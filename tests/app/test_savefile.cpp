/*
 * Checks the file saving and settings helpers against a temporary folder. SaveBytes must replace a
 * file's whole contents and leave no other files behind. When it fails, the old file must stay as
 * it was and the error must be one line that names the path. SavePng must write an image that
 * loads back equal. The teaching choices must survive a fresh QSettings on the same file, and
 * clearing them must bring back the all-off default.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include "app/savefile.h"
#include "app/teachingsettings.h"

namespace {

// Gives a marker that no expected contents match when the file cannot be opened, so a failed read
// shows as a mismatch rather than as empty bytes.
QByteArray Contents(const QString& Path) {
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("(unreadable)");
}

TEST(SaveFile, WritesWholeFilesAndLeavesTheOldOneOnFailure) {
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("counts.csv"));
  QString Error;
  ASSERT_TRUE(SaveBytes(Path, "first\n", Error)) << Error.toStdString();
  ASSERT_TRUE(SaveBytes(Path, "second\n", Error)) << Error.toStdString();
  EXPECT_EQ(Contents(Path), QByteArray("second\n"));
  // After two saves to the same path, the target is the only file in the folder.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("counts.csv")});  // no leftovers

  // A full disk, a folder where a file is, a folder that does not exist, a folder as the target.
  for (const QString& Bad : {QStringLiteral("/dev/full"), Path + QStringLiteral("/inside-a-file.csv"),
                             Dir.filePath(QStringLiteral("missing/folder/x.csv")), Dir.path()}) {
    // Cleared each round so that the prefix check sees this failure's message alone.
    Error.clear();
    EXPECT_FALSE(SaveBytes(Bad, "x", Error)) << Bad.toStdString();
    EXPECT_TRUE(Error.startsWith(QStringLiteral("Cannot save ") + Bad + QStringLiteral(": "))) << Error.toStdString();
    EXPECT_FALSE(Error.contains(QLatin1Char('\n')));
  }
  EXPECT_EQ(Contents(Path), QByteArray("second\n"));
  // The failed save to the device must not have replaced it with a regular file.
  EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());  // the device is still a device
}

TEST(SaveFile, PngReadsBack) {
  QTemporaryDir Dir;
  QImage Picture(20, 10, QImage::Format_RGB32);
  Picture.fill(Qt::yellow);
  const QString Path = Dir.filePath(QStringLiteral("chart.png"));
  QString Error;
  ASSERT_TRUE(SavePng(Path, Picture, Error));
  // The loaded image's format may differ from the one written, so both are compared as RGB32.
  EXPECT_EQ(QImage(Path).convertToFormat(QImage::Format_RGB32), Picture);
}

TEST(TeachingSettings, RememberedAndCleared) {
  QTemporaryDir Dir;
  QSettings Settings(Dir.filePath(QStringLiteral("t.ini")), QSettings::IniFormat);
  EXPECT_TRUE(LoadTeachingChoices(Settings) == TTeachingChoices{});  // all off at first
  TTeachingChoices Choices;
  Choices.Look.Summary = Choices.Look.Theory = Choices.NormalPopulation = true;
  SaveTeachingChoices(Settings, Choices);
  QSettings Again(Dir.filePath(QStringLiteral("t.ini")), QSettings::IniFormat);
  EXPECT_TRUE(LoadTeachingChoices(Again) == Choices);
  // A value that is not a yes/no choice reads back as off instead of failing the load.
  Again.setValue(QStringLiteral("teaching/rho-line"), QStringLiteral("yes please"));  // not a choice
  EXPECT_FALSE(LoadTeachingChoices(Again).Look.RhoLine);
  ClearTeachingChoices(Again);
  EXPECT_TRUE(LoadTeachingChoices(Again) == TTeachingChoices{});
}

}  // namespace
