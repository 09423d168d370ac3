// The REXX interpreter side of the macro layer, on Regina's SAA interface.
