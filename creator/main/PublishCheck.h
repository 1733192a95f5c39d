// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the publisher runs before it copies a presentation: the presentation
// check of Step 11, and a question when it finds problems.

namespace tavo::creator {

class CreatorContext;

// Checks the current presentation; when it has problems, shows the first of
// them and asks whether to publish anyway. True to go on publishing.
bool confirmPublishingDespiteProblems(CreatorContext& context);

}  // namespace tavo::creator
