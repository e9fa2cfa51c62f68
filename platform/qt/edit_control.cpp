#include "platform/qt/edit_control.h"
