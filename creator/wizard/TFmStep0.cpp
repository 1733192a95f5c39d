// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep0.h"

#include "platform/OpenOrSay.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmMoreInfo.h"
#include "creator/wizard/TFmWizard.h"

namespace tavo::creator {

namespace {

// Eleven advice lines, read by row index: entries 0 to 9 belong to Steps 1 to 10 and entry 10 to
// the publishing line. This order must match topicOf, which sends row 10 to topic 12.
const char* const kAdvice[11] = {
    "The names of the companies, clubs or people whose content you show.",
    "The pictures of your slideshows (JPEG files) and a caption for each.",
    "The pictures of your thumbnail pages and where each one should lead.",
    "Each provider's logo and sponsor box pictures, its colours and the ticker's texts and links.",
    "The videos, music and web pages of each provider's playlist, and how long each plays.",
    "The text that scrolls with each playlist item (optional).",
    "The presentation's name and the content provider it starts with.",
    "The captions and links of each provider's player buttons.",
    "The search engines your viewers should be able to use.",
    "The streaming ad pictures and the times your presentation plays.",
    "Where your viewers get it: FTP site, CD, self-extracting program or network."};

}  // namespace

// Builds one row per advice line, each 30 pixels below the last, and keeps every widget as a child
// of this page.
TFmStep0::TFmStep0(CreatorContext& context, QWidget* panel) : TFmEmbedded(panel), context_(context) {
  LbTitle = new QLabel("What You Need to Complete The Tavo Creator Wizard", this);
  LbTitle->setObjectName("LbTitle");
  LbTitle->setGeometry(10, 2, 730, 28);
  LbTitle->setStyleSheet("QLabel { color: navy; font: bold 19px; }");
  for (int line = 0; line < 11; ++line) {
    // Row tops run from 34 in steps of 30: row 3, for example, sits at y = 124, and its labels sit
    // 4 pixels lower to line up with the button.
    const int y = 34 + line * 30;
    // Only the last row has no step number. Its wider "Publish Presentation - " label pushes the
    // advice from x 74 to x 164 and narrows it from 560 to 470 pixels, so that it still ends
    // before the buttons at x 650.
    const QString step = line < 10 ? QString("Step %1.").arg(line + 1) : QString("Publish Presentation - ");
    LbStep[line] = new QLabel(step, this);
    LbStep[line]->setGeometry(10, y + 4, line < 10 ? 60 : 150, 18);
    LbStep[line]->setStyleSheet("QLabel { font-weight: bold; color: maroon; }");
    LbAdvice[line] = new QLabel(kAdvice[line], this);
    LbAdvice[line]->setGeometry(line < 10 ? 74 : 164, y + 4, line < 10 ? 560 : 470, 18);
    BtnMoreInfo[line] = new QPushButton("More Info", this);
    BtnMoreInfo[line]->setObjectName(QString("BtnMoreInfo%1").arg(line + 1));
    BtnMoreInfo[line]->setGeometry(650, y, 90, 26);
    // The lambda captures `line` by value, so each button reports its own row and not the loop's
    // final value.
    connect(BtnMoreInfo[line], &QPushButton::clicked, this, [this, line] { BtnMoreInfoClick(line); });
  }
  BtnCompleteInstructions = new QPushButton("Complete Tavo Instructions", this);
  BtnCompleteInstructions->setObjectName("BtnCompleteInstructions");
  BtnCompleteInstructions->setToolTip("Tavo Creator User Guide & Screenshot Videos");
  // Sits under the eleventh row: 34 + 11 × 30 + 4 = 368.
  BtnCompleteInstructions->setGeometry(10, 34 + 11 * 30 + 4, 220, 28);
  connect(BtnCompleteInstructions, &QPushButton::clicked, this, [this] { BtnCompleteInstructionsClick(); });
}

void TFmStep0::BtnMoreInfoClick(int line) {
  // The dialog is modal and parented to the top-level window. topicOf turns rows 0 to 9 into
  // topics 1 to 10, and row 10 into topic 12.
  TFmMoreInfo info(context_, topicOf(line), window());
  info.exec();
}

void TFmStep0::BtnCompleteInstructionsClick() {
  // The guide's path is built from the program folder, then handed to the platform shell together
  // with the message sink.
  platform::openDocumentOrSay(context_.platform.shell, context_.platform.messages,
                             QString::fromStdString(context_.programFolder() + "Help/TavoUserGuide.htm"));
}

}  // namespace tavo::creator
