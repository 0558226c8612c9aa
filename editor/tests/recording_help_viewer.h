// A help viewer that records each call instead of opening a window.
#pragma once

#include <QList>
#include <QString>
#include <tuple>

#include "help/help_viewer.h"

struct HelpCall {
  QString file;
  int command = 0;
  int context = 0;
  bool operator==(const HelpCall& other) const {
    return std::tie(file, command, context) == std::tie(other.file, other.command, other.context);
  }
};

class RecordingHelpViewer : public clipcase::HelpViewer {
 public:
  void show(const QString& helpFile, int command, int context) override {
    calls.append({helpFile, command, context});
  }
  QList<HelpCall> calls;
};
