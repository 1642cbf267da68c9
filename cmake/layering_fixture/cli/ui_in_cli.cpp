#include <QGuiApplication>
#include "ui/fmain.h"
