#include "demo/MainForm.h"
