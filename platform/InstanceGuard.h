// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>
#include <functional>

namespace tavo::platform {

// Keeps a program to one running instance per user.
class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // True when this process is now the only instance; false when another runs.
  virtual bool acquire() = 0;

  // For the instance that holds the guard: `receive` gets the arguments of
  // each later start that hands them over (see handOver). Returns false when
  // later starts cannot reach this one.
  virtual bool listen(std::function<void(const QStringList&)> receive) {
    (void)receive;
    return false;
  }
  // For a later start, when acquire() failed: hands `arguments` to the running
  // instance. True when that instance took them.
  virtual bool handOver(const QStringList& arguments) {
    (void)arguments;
    return false;
  }
};

}  // namespace tavo::platform
