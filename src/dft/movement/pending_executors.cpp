// Plan executors of the single-precision batched planner, standing in until
// it exists: every plan is unknown (status 7), nothing is touched, and the
// batch drivers go on along their gather road. Remove this file when the
// planner provides the executors (the complex-double ones are the engine's).
#include "dft/movement/drivers.h"

extern "C" {

int32_t nuo_dft_plan_execute_c(void *data, nuo_dft_plan_part *part, const void *plan) {
  return (data == nullptr || part == nullptr || plan == nullptr) ? 3 : 7;
}
int32_t nuo_dft_plan_execute_c_b(void *data, nuo_dft_plan_part *part, const void *plan) {
  return (data == nullptr || part == nullptr || plan == nullptr) ? 3 : 7;
}

}  // extern "C"
