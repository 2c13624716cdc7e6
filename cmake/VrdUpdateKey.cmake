# The publisher's Ed25519 public key that update signatures are checked
# with, as 64 hexadecimal digits (scripts/sign-update --public-key prints it
# from the private key file). Empty: the programs built say that updates are
# not configured and fetch nothing.
set(VRD_UPDATE_PUBLIC_KEY "" CACHE STRING
    "Ed25519 public key (64 hex digits) that updates must be signed with; empty: updates are not configured")
if(NOT VRD_UPDATE_PUBLIC_KEY STREQUAL "" AND NOT VRD_UPDATE_PUBLIC_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "VRD_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
endif()
string(LENGTH "${VRD_UPDATE_PUBLIC_KEY}" vrd_update_key_length)
if(NOT vrd_update_key_length EQUAL 0 AND NOT vrd_update_key_length EQUAL 64)
  message(FATAL_ERROR "VRD_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
endif()

# vrd_use_update_key(TARGET [KEY]): builds KEY (default the cache entry) into
# the program TARGET, whose main() installs it.
function(vrd_use_update_key target)
  set(key "${VRD_UPDATE_PUBLIC_KEY}")
  if(ARGC GREATER 1)
    set(key "${ARGV1}")
  endif()
  target_compile_definitions(${target} PRIVATE VRD_UPDATE_PUBLIC_KEY="${key}")
endfunction()
