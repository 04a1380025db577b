// The input of the stateless flip rule XGameClick::GameClick.
#pragma once

#include <vector>

class XGameClickData {
public:
    int row = 0;
    int col = 0;
    int click_x = 0;
    int click_y = 0;
    std::vector<int> maps;
};
