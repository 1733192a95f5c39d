// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmSamples.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo::creator {

// Only topics 1, 5, 8 and 11 have examples. Every other value, including numbers out of range,
// gets the default text.
QString sampleText(int topic) {
  switch (topic) {
    case 1:
      return "<b>Example content providers</b><br><br>A town's presentation:<ul>"
             "<li>Town News</li><li>Sports Club</li><li>Harbour Shops</li><li>Weather</li></ul>"
             "A band's presentation:<ul><li>New Album</li><li>Tour Dates</li><li>Fan Club</li></ul>"
             "Each name becomes a channel of the player; keep them short.";
    case 5:
      return "<b>Example playlist</b> \"Morning Show\"<ol>"
             "<li>Welcome.htm &mdash; 00:20</li><li>Harbour at dawn.mpg &mdash; 01:30</li>"
             "<li>Market report.htm &mdash; 00:45</li><li>Theme song.mp3 &mdash; 03:10</li></ol>"
             "Items without a play time stay until the viewer moves on.";
    case 8:
      return "<b>Example button assignments</b><ul>"
             "<li>Button 1 \"Home\" &rarr; http://www.example.com</li>"
             "<li>Button 2 \"Photos\" &rarr; Slideshow Harbour Festival</li>"
             "<li>Button 3 \"Shops\" &rarr; Thumbnail Harbour Shops</li>"
             "<li>Button 4 \"Sports\" &rarr; Subscriber Sports Club</li>"
             "<li>Button 5 \"Install\" &rarr; TavoSetup</li></ul>";
    case 11:
      return "<b>Example marketplace listing</b><br><br>Title: Harbour Town 2026<br>"
             "Description: News, sports and shops of Harbour Town in one bar.<br>"
             "Price: free<br>Contact: editor@example.com";
    default:
      return "No samples for this step.";
  }
}

TFmSamples::TFmSamples(int topic, QWidget* parent) : QDialog(parent) {
  setObjectName("TFmSamples");
  setWindowTitle("Samples");
  resize(480, 320);
  // The layout stacks the sample pages above the OK button and resizes them with the dialog.
  auto* layout = new QVBoxLayout(this);
  PgSamples = new QStackedWidget(this);
  PgSamples->setObjectName("PgSamples");
  // There is one page per topic from 1 to 11, so the page index is topic - 1. Topics without
  // examples get a page with the default text.
  for (int t = 1; t <= 11; ++t) {
    auto* page = new QLabel(sampleText(t), PgSamples);
    page->setWordWrap(true);
    page->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    page->setMargin(10);
    PgSamples->addWidget(page);
  }
  // A topic out of range leaves the stack on its first added page, topic 1's content-provider
  // example.
  if (topic >= 1 && topic <= 11) PgSamples->setCurrentIndex(topic - 1);
  layout->addWidget(PgSamples);
  auto* ok = new QPushButton("OK", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // A stretch of 0 with right alignment keeps the button at its own size in the lower right
  // corner.
  layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace tavo::creator
