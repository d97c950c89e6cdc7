// Errors reported from where no box may open are shown afterwards, from the event loop, one box at a
// time; what comes while one is open or about to open goes to standard error, one line each.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/exceptions.h"

namespace {

TEST(ExceptionReport, LaterMeansFromTheEventLoopOneBoxAtATime) {
  std::vector<std::string> Boxes;
  std::vector<std::string> DuringBox;
  ShowExceptionHook = [&](const QString& Text) {
    Boxes.push_back(Text.toStdString());
    // An error raised while the box is open does not open another.
    testing::internal::CaptureStderr();
    HandleExceptionLater(Exception("while open"));
    DuringBox.push_back(testing::internal::GetCapturedStderr());
  };
  testing::internal::CaptureStderr();
  HandleExceptionLater(Exception("first"));
  HandleExceptionLater(Exception("second\nline"));
  const std::string Before = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Boxes.empty());  // nothing is shown where the error was raised
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes, std::vector<std::string>{"first"});
  const std::string Program = QCoreApplication::applicationFilePath().section('/', -1).toStdString();
  EXPECT_EQ(Before, Program + ": second line\n");
  EXPECT_EQ(DuringBox, std::vector<std::string>{Program + ": while open\n"});

  // Once the box is closed, the next error gets a box of its own.
  HandleExceptionLater(Exception("third"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Boxes, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(DuringBox.size(), 2u);
  ShowExceptionHook = nullptr;
}

}  // namespace
