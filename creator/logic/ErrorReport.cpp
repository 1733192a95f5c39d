// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/ErrorReport.h"

#include <new>

namespace tavo::creator {

// Rethrowing lets the catch clauses pick the report by type. std::bad_alloc and both stream errors
// must come before std::exception, or they would show their raw what() text.
ErrorReport reportFor(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return {ErrorReport::Box::Error, kOutOfMemoryText, {}};
  } catch (const SilentAbort&) {
    return {ErrorReport::Box::None, {}, {}};
  } catch (const InvalidTimeInput& e) {
    // The field is reset here, and the same text goes back in the report so the caller knows what
    // the field now holds.
    e.reset("00:05");
    return {ErrorReport::Box::Warning, "You have not entered a valid time value.\rEnter a value of the form mm:ss",
            "00:05"};
  } catch (const StreamWriteError& e) {
    // Only the exact text "Stream write error", meaning no reason was given, gets the disk-full
    // message. Any other text is shown as it stands.
    if (std::string(e.what()) == "Stream write error") return {ErrorReport::Box::Error, kDiskFullText, {}};
    return {ErrorReport::Box::Error, e.what(), {}};
  } catch (const StreamError& e) {
    // A substring match, so an "Out of memory" anywhere in the message counts.
    if (std::string(e.what()).find("Out of memory") != std::string::npos)
      return {ErrorReport::Box::Error, kOutOfMemoryText, {}};
    return {ErrorReport::Box::Error, e.what(), {}};
  } catch (const std::exception& e) {
    return {ErrorReport::Box::Error, e.what(), {}};
  } catch (...) {
    return {ErrorReport::Box::Error, "An unknown error occurred.", {}};
  }
}

}  // namespace tavo::creator
