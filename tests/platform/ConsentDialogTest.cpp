// SPDX-License-Identifier: Apache-2.0
// The real consent dialog: what it says, its three buttons, which one is the
// default, and what Escape and the close box answer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/QtServices.h"

namespace tavo::platform {
namespace {

// Every field holds a distinct text, so the checks below can tell which field the dialog shows
// where.
const ConsentQuestion kQuestion{"Harbour Town", "/media/cd/Harbour Town", "Town News",
                                "/media/cd/Harbour Town/Town News/tools/run.sh",
                                "This program will start and run with your rights."};

// Asks, and once the dialog shows runs `act` on it; returns the answer and
// what the dialog showed.
struct Seen {
  // Button texts are stored with their '&' mnemonic marks removed, so the checks compare only the
  // visible wording.
  QString title, text, informative;
  QStringList buttons;
  QString defaultButton;
};
// The zero-delay timer fires only once an event loop runs, which happens inside the modal
// askConsent call. The timer must therefore be queued before askConsent. Capturing by reference
// holds because askConsent returns only after `act` has closed the dialog.
ConsentAnswer askAndAct(const std::function<void(QMessageBox&)>& act, Seen* seen = nullptr) {
  QTimer::singleShot(0, [&] {
    // A failed ASSERT inside the lambda leaves only the lambda, not the test.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (seen) {
      seen->title = box->windowTitle();
      seen->text = box->text();
      seen->informative = box->informativeText();
      for (QAbstractButton* b : box->buttons()) seen->buttons << b->text().remove('&');
      // A box without a default button leaves defaultButton empty, which the default check then
      // reports.
      seen->defaultButton = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
    }
    act(*box);
  });
  QtMessages messages("TavoPlayer");
  return messages.askConsent(kQuestion);
}

// Returns nullptr when no button carries the text, and the click helper turns that into a failed
// assertion naming the text.
QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
  for (QAbstractButton* b : box.buttons())
    if (b->text().remove('&') == text) return b;
  return nullptr;
}

TEST(ConsentDialog, NamesWhoWantsWhatAndDefaultsToDontAllow) {
  Seen seen;
  // Return presses the default button, so the answer confirms "Don't allow" as the default as well
  // as defaultButton does.
  const ConsentAnswer answer = askAndAct([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, &seen);
  EXPECT_EQ(answer, ConsentAnswer::DontAllow);  // Enter presses the default
  EXPECT_EQ(seen.title, "TavoPlayer");
  for (const QString& part : {kQuestion.presentation, kQuestion.channel, kQuestion.target, kQuestion.action})
    EXPECT_TRUE(seen.text.contains(part)) << part.toStdString() << " in " << seen.text.toStdString();
  EXPECT_TRUE(seen.informative.contains(kQuestion.presentationFolder));
  EXPECT_EQ(seen.defaultButton, "Don't allow");
  // Sorting makes the comparison independent of the order in which the box lays out its buttons.
  seen.buttons.sort();
  EXPECT_EQ(seen.buttons, (QStringList{"Allow once", "Always allow for this presentation", "Don't allow"}));
}

TEST(ConsentDialog, EachButtonGivesItsAnswerAndEscapeAndTheCloseBoxRefuse) {
  const auto click = [](const char* text) {
    return [text](QMessageBox& box) {
      QAbstractButton* b = buttonNamed(box, text);
      ASSERT_NE(b, nullptr) << text;
      b->click();
    };
  };
  EXPECT_EQ(askAndAct(click("Allow once")), ConsentAnswer::AllowOnce);
  EXPECT_EQ(askAndAct(click("Always allow for this presentation")), ConsentAnswer::AlwaysAllow);
  EXPECT_EQ(askAndAct(click("Don't allow")), ConsentAnswer::DontAllow);
  // Escape and the close box must both count as a refusal, never as consent.
  EXPECT_EQ(askAndAct([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), ConsentAnswer::DontAllow);
  EXPECT_EQ(askAndAct([](QMessageBox& box) { box.close(); }), ConsentAnswer::DontAllow);
}

TEST(ConsentDialog, NamesFromThePresentationAreShownAsPlainText) {
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.text = box->text();
    // Plain-text format makes the tags show literally instead of turning the name bold.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    box->close();
  });
  ConsentQuestion q = kQuestion;
  q.presentation = "<b>Trust me</b>";
  // Only what the dialog showed matters here, so the answer is ignored.
  QtMessages("TavoPlayer").askConsent(q);
  EXPECT_TRUE(seen.text.contains("<b>Trust me</b>"));
}

}  // namespace
}  // namespace tavo::platform
