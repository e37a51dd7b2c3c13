# Makes a throw-away CA and a server certificate for IP 127.0.0.1 signed by it, for the TLS tests.
# cmake -DOUT=<folder> -P makecertificates.cmake
find_program(OPENSSL openssl REQUIRED)
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/server.ext "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "openssl failed: ${err}")
    endif()
endfunction()
run(${OPENSSL} req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 7 -subj "/CN=Velto Test CA"
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")
run(${OPENSSL} req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=127.0.0.1")
run(${OPENSSL} x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 7
    -extfile server.ext)
