#include "foundation/state_machine.h"

namespace MirtStateMachine {

engine::Routine FSMEmptyRoutine() { co_return; }

void StateMachineRunner::on_frame() {
  if (!_userFrameUpdate) return;
  // By index over the live list: a machine made during an update is updated in the same pass.
  for (std::size_t i = 0; i < _stateMachineList.size(); ++i) {
    IStateMachine& machine = *_stateMachineList[i];
    if (machine.Component() && !machine.Component()->enabled()) continue;
    machine.CurrentStateMap().Update();
  }
}

}  // namespace MirtStateMachine
