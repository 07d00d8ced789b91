# Board models of the first mapper group, registered by boards/group_A.cpp.
set(KD_VDEV_GROUP_A_SOURCES
  boards/group_A.h
  boards/bandai_fcg.cpp
  boards/fme7.cpp
  boards/irem_g101.cpp
  boards/mmc2.cpp
  boards/mmc5.cpp
  boards/namco108.cpp
  boards/namco163.cpp
  boards/namco175.cpp
  boards/rambo1.cpp
  boards/ss88006.cpp
  boards/taito_tc0190.cpp
  boards/taito_x1005.cpp
  boards/txsrom.cpp
  boards/vrc1.cpp
  boards/vrc2_4.cpp)
