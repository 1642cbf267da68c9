# Sourced by the Windows scripts: the folder outside the source tree where Qt for
# Windows, QCustomPlot, their sources and the wine folder are kept between runs.
windows_cache=${PENSION_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pension-calculator}
