#pragma once
// What a toy-factory belt tells when it has finished a move (optional: the default does
// nothing). A belt holds its delegate weakly.

namespace bsk {

class Level19Transporter;

class Level19TransporterDelegate {
 public:
  virtual ~Level19TransporterDelegate() = default;
  virtual void finishMoveTransporter(Level19Transporter* /*transporter*/) {}
};

}  // namespace bsk
